// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/data/listlayout.h"

class QAbstractItemView;
class QHeaderView;
class QObject;

// Takes a list's column layout off its header and puts one back. Lists are tree or
// table views; their columns are the header's sections.
namespace ListLayoutView {

// The list called `name` under `root`: the view with that object name, or else the
// view whose model (or the model behind its sorting proxy) has it, as the lists over
// the Code's datasets name their models. Null when there is none, so a list that does
// not exist yet is simply passed over.
QAbstractItemView *find(const QObject *root, const QString &name);

// The header whose sections are the list's columns; null for a view without one.
QHeaderView *columnHeader(const QAbstractItemView *view);

ListLayout capture(const QAbstractItemView *view);
// Applies what fits: a column whose caption differs from the stored one keeps its
// built-in place and width, the order is applied only when every column is accounted
// for, one column always stays visible, and a list that the user may not sort stays
// in the order its rows come.
void apply(QAbstractItemView *view, const ListLayout &layout);

} // namespace ListLayoutView
