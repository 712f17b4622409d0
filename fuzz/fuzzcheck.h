// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every target shares: a broken promise stops the run with the reason, so that
// libFuzzer keeps the input as a finding; the widgets' targets get an application
// without a display.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition, why)                                                                 \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, why);                          \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

namespace Fuzz {

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Made once, offscreen; the widgets' readers need one.
void ensureApplication();

} // namespace Fuzz
