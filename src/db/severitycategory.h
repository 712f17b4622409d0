// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/severity.h"
#include "law/category.h"

#include <QString>

#include <optional>

// The Code's severity texts as the rules of law/ name the categories of ст. 15: one table
// for every page and section that hands a stored severity to a rule.

law::Category lawCategory(Severity severity);

// The category a severity text names exactly ("тяжкое" is grave, "особо тяжкое"
// especially grave); none for any other text.
std::optional<law::Category> categoryOfSeverity(const QString &severity);
