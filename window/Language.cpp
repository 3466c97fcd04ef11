#include "window/Language.h"

#include <libintl.h>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <clocale>
#include <cstdlib>
#include <cstring>

namespace tessel {

void PrepareJapaneseMessages() { setenv("LANGUAGE", "ja", 1); }

bool InstallJapaneseTranslations(QCoreApplication& application) {
  // glibc ignores LANGUAGE under the C locale; C.UTF-8 is a locale it does not ignore it
  // for, and changes nothing else the program relies on.
  const char* messages = std::setlocale(LC_MESSAGES, nullptr);
  if (!messages || std::strcmp(messages, "C") == 0 || std::strcmp(messages, "POSIX") == 0) {
    if (!std::setlocale(LC_MESSAGES, "C.UTF-8")) std::setlocale(LC_MESSAGES, "C.utf8");
  }
  bind_textdomain_codeset("libc", "UTF-8");

  const QLocale japanese(QLocale::Japanese, QLocale::Japan);
  QLocale::setDefault(japanese);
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
