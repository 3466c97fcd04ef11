// The window speaks Japanese whatever the user's locale: its own texts are Japanese, and so
// must be Qt's standard dialogs, buttons and context menus, and the system's reasons that
// failure messages quote.
//
// The system's reasons come from glibc's Japanese messages as in tessel2-cli
// (SystemErrorText, platform/LocaleText.h). Qt's own texts come from its
// Japanese translations (Debian package qt6-translations-l10n).
#pragma once

class QCoreApplication;

namespace tessel {

// Before the QApplication exists (the environment is changed while no other thread
// reads it): LANGUAGE becomes "ja".
void PrepareJapaneseMessages();

// Once the QApplication exists (it sets the locale from the environment): the system's
// messages become Japanese (UseJapaneseSystemMessages), Qt's Japanese translations are
// installed and Japanese is the default locale of Qt's dialogs. Returns
// false when Qt's translation could not be loaded (the package is missing).
bool InstallJapaneseTranslations(QCoreApplication& application);

}  // namespace tessel
