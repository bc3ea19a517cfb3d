#pragma once

#include "core/Api.h"
#include "core/AppSettings.h"
#include "core/RunState.h"
#include "core/UserDialogs.h"

#include <QStringList>

#include <functional>

ZZ_CORE_API_BEGIN

// What a run works with, handed over by whoever starts it: the settings it
// follows, the state it keeps, the seam it asks its questions through, and a
// way to let the user act between files.
struct RunContext {
    AppSettings &settings;
    RunState &state;
    UserDialogs &dialogs;
    // Called before each file: the window handles its waiting input there, so
    // a click on Cancel takes effect; the command line looks for Ctrl-C.
    std::function<void()> pollInput;
    // The code page of entry names that are neither flagged nor valid UTF-8;
    // empty: the engine detects it for each archive.
    QString nameEncoding;

    void PollInput() const {
        if (pollInput)
            pollInput();
    }
};

// Whether the engine can decode entry names written in `encoding` (an iconv
// name such as "CP866").
bool NameEncodingKnown(const QString &encoding);

// The code pages offered for entry names, as the command line's completion
// offers them; only those the engine can decode.
QStringList NameEncodingChoices();

ZZ_CORE_API_END
