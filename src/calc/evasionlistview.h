// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/widgets/rowlistview.h"

// The read-only list of an evasion group; its context menu's three commands are
// announced as signals, which the group routes to its buttons.
class EvasionListView : public RowListView {
    Q_OBJECT
public:
    explicit EvasionListView(QWidget *parent = nullptr);

Q_SIGNALS:
    void addRequested();
    void editRequested();
    void deleteRequested();
};
