// The window speaks Japanese whatever the user's locale: its own texts are Japanese, and so
// must be Qt's standard dialogs, buttons and context menus, and the system's reasons that
// failure messages quote (strerror).
//
// glibc translates its messages (Debian package libc-l10n) by the LANGUAGE variable, but
// only while LC_MESSAGES is not "C" or "POSIX"; no generated Japanese locale is needed:
// LC_MESSAGES falls back to C.UTF-8, which every Debian system has, and libc's messages
// are asked for in UTF-8 whatever the character set of LC_CTYPE. Qt's own texts come
// from its Japanese translations (Debian package qt6-translations-l10n).
#pragma once

class QCoreApplication;

namespace tessel {

// Before the QApplication exists (the environment is changed while no other thread
// reads it): LANGUAGE becomes "ja".
void PrepareJapaneseMessages();

// Once the QApplication exists (it sets the locale from the environment): LC_MESSAGES
// leaves "C"/"POSIX" for C.UTF-8, libc's messages come in UTF-8, Qt's Japanese
// translations are installed and Japanese is the default locale of Qt's dialogs. Returns
// false when Qt's translation could not be loaded (the package is missing).
bool InstallJapaneseTranslations(QCoreApplication& application);

}  // namespace tessel
