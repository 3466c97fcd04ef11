/*
 * Switches the program's texts to Japanese in two steps: the environment before Qt starts, then,
 * once the application exists, the system's messages, Qt's default locale and Qt's base
 * translation.
 */
#include "window/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdlib>

#include "platform/LocaleText.h"

namespace tessel {

void PrepareJapaneseMessages() { setenv("LANGUAGE", "ja", 1); }

bool InstallJapaneseTranslations(QCoreApplication& application) {
  UseJapaneseSystemMessages();

  const QLocale japanese(QLocale::Japanese, QLocale::Japan);
  QLocale::setDefault(japanese);
  // Parented to the application, so it lives as long as the application; it is deleted here only
  // when loading fails.
  auto* translator = new QTranslator(&application);
  if (!translator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  return true;
}

}  // namespace tessel
