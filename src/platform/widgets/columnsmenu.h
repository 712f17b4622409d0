// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QHeaderView;
class QPoint;

// The header's menu of a list whose columns the user may hide: one checkable item per
// column, by caption; the last visible column cannot be hidden.
void showColumnsMenu(QHeaderView *header, const QPoint &pos);
