// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/widgets/rowlistview.h"

class ConvictionList;

// A read-only view of a conviction list: the flags as check boxes, the date and the
// category read whole, a new or edited row focused.
class ConvictionListView : public RowListView {
    Q_OBJECT
public:
    explicit ConvictionListView(ConvictionList *list, QWidget *parent = nullptr);

    // Columns shown and hidden from the header's menu.
    void setColumnsHideable(bool hideable);
};
