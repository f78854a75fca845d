#include "platform/qt/settings_file.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>


namespace {

std::string Text(const QString& text) { return text.toStdString(); }

// Why the file cannot be replaced: a file beside it is made and renamed
// over it, so its directory (or the nearest one that exists, for a missing
// one) must be writable, and the file itself too. Checked for the effective
// user, who writes it.
std::string WhyNotWritable(const std::string& path) {
  std::filesystem::path directory = std::filesystem::absolute(path).parent_path();
  std::error_code error;
  while (!std::filesystem::exists(directory, error) && directory.has_relative_path()) directory = directory.parent_path();
  if (!std::filesystem::is_directory(directory, error)) return std::strerror(ENOTDIR);
  if (eaccess(directory.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
  if (std::filesystem::exists(path, error) && eaccess(path.c_str(), W_OK) != 0) return std::strerror(errno);
  return "";
}

// Whether the text holds anything but blanks.
bool HasContent(const QByteArray& content) {
  return std::any_of(content.begin(), content.end(), [](char c) { return !std::isspace(static_cast<unsigned char>(c)); });
}

}  // namespace

std::string UserSettingsPath() {
  // Where QSettings keeps the user's settings of organisation and program
  // zep (an INI file named .conf, read and written as INI wherever it is),
  // without a QSettings, which reads the file as it is made.
  return Text(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
              QStringLiteral("/zep/zep.conf"));
}

SettingsFileRead ReadSettingsFile(const std::string& path) {
  SettingsFileRead read;
  const QString name = QString::fromStdString(path);
  read.unwritable = WhyNotWritable(path);
  if (!QFileInfo::exists(name)) return read;
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly)) {
    read.unreadable = "cannot be read (" + Text(file.errorString()) + ")";
    return read;
  }
  const bool hasContent = HasContent(file.readAll());
  file.close();
  QSettings settings(name, QSettings::IniFormat);
  if (settings.status() != QSettings::NoError) {
    read.unreadable = "is not a settings file";
    return read;
  }
  for (const QString& key : settings.allKeys()) {
    const QVariant value = settings.value(key);
    // A text with unquoted commas reads as a list; it was not written here.
    if (value.typeId() != QMetaType::QString) {
      read.unreadable = "has a value of another kind at " + Text(key);
      return read;
    }
    read.values[Text(key)] = Text(value.toString());
  }
  if (read.values.empty() && hasContent) read.unreadable = "is not a settings file";
  return read;
}

std::string WriteSettingsFile(const std::string& path, const std::map<std::string, std::string>& values) {
  const QString name = QString::fromStdString(path);
  if (!QDir().mkpath(QFileInfo(name).absolutePath())) return "cannot be written (its directory cannot be made)";
  QSettings settings(name, QSettings::IniFormat);
  // Written through a file beside it that is renamed over it, under a lock
  // file, so that the old file stays whole until the new one is.
  settings.setAtomicSyncRequired(true);
  settings.clear();
  for (const auto& [key, value] : values) settings.setValue(QString::fromStdString(key), QString::fromStdString(value));
  settings.sync();
  if (settings.status() == QSettings::NoError) return "";
  const std::string why = WhyNotWritable(path);
  return why.empty() ? "cannot be written" : "cannot be written (" + why + ")";
}
