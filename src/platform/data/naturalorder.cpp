// SPDX-License-Identifier: GPL-3.0-or-later
#include "naturalorder.h"

int naturalCompare(const QString &a, const QString &b)
{
    int i = 0;
    int j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            int ei = i;
            int ej = j;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            // Compare the numbers without leading zeros: longer is larger, then digit by digit.
            int si = i;
            int sj = j;
            // Leading zeros are skipped, but the last digit is kept, so "0" stays one digit. "007"
            // and "7" then compare equal here, and the scan goes on past them.
            while (si + 1 < ei && a[si] == QLatin1Char('0'))
                ++si;
            while (sj + 1 < ej && b[sj] == QLatin1Char('0'))
                ++sj;
            // For 158 against 1000, the lengths 3 and 4 give -1 before any digit is looked at.
            if (ei - si != ej - sj)
                return (ei - si) - (ej - sj);
            for (; si < ei; ++si, ++sj)
                if (a[si] != b[sj])
                    return a[si].unicode() - b[sj].unicode();
            i = ei;
            j = ej;
            continue;
        }
        const QChar ca = a[i].toCaseFolded();
        const QChar cb = b[j].toCaseFolded();
        if (ca != cb)
            return ca.unicode() - cb.unicode();
        ++i;
        ++j;
    }
    // When one text runs out first, the remaining lengths decide: "ч. 2" against "ч. 2а" gives 0 -
    // 1 = -1.
    return int(a.size() - i) - int(b.size() - j);
}
