#include "platform/association.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/file_facts.h"
#include "platform/process.h"

namespace {

struct GObjectUnref {
  void operator()(gpointer p) const {
    if (p) g_object_unref(p);
  }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct GFree {
  void operator()(gpointer p) const { g_free(p); }
};
using OwnedText = std::unique_ptr<gchar, GFree>;

struct GStrvFree {
  void operator()(gchar** p) const { g_strfreev(p); }
};
using OwnedTexts = std::unique_ptr<gchar*, GStrvFree>;

struct GErrorFree {
  void operator()(GError* e) const {
    if (e) g_error_free(e);
  }
};
using GErrorPtr = std::unique_ptr<GError, GErrorFree>;

// Unref, not free: g_key_file_free empties the keys, even those of an
// application made from them, which keeps a reference.
struct GKeyFileUnref {
  void operator()(GKeyFile* k) const { g_key_file_unref(k); }
};
using GKeyFilePtr = std::unique_ptr<GKeyFile, GKeyFileUnref>;

// The folder that holds path ("." for a bare name).
std::string ParentDir(const std::string& path) {
  const std::string folder = FolderOf(path);
  return folder.empty() ? std::string(".") : folder;
}

AssociationStatus StatusOfQueryError(const std::string& path, const GError* error) {
  if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_NOT_FOUND))
    return DirectoryExists(ParentDir(path)) ? AssociationStatus::FileMissing
                                            : AssociationStatus::FolderMissing;
  if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_NOT_DIRECTORY))
    return AssociationStatus::FolderMissing;
  if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_PERMISSION_DENIED))
    return AssociationStatus::AccessDenied;
  return AssociationStatus::Failed;
}

struct FileType {
  AssociationStatus status = AssociationStatus::Failed;
  std::string contentType;
};

// The content type of the file at path (from its name, and from its first
// bytes where the name says nothing), or why there is none.
FileType QueryFileType(const std::string& path) {
  if (path.empty()) return {AssociationStatus::FileMissing, {}};
  GObjectPtr<GFile> file(g_file_new_for_path(path.c_str()));
  GError* raw = nullptr;
  GObjectPtr<GFileInfo> info(g_file_query_info(file.get(), G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE,
                                               G_FILE_QUERY_INFO_NONE, nullptr, &raw));
  if (!info) {
    const GErrorPtr error(raw);
    return {StatusOfQueryError(path, error.get()), {}};
  }
  const char* type = g_file_info_get_content_type(info.get());
  if (!type || !*type) return {AssociationStatus::Failed, {}};
  // A file that we may not read, its application may not read either.
  if (::access(path.c_str(), R_OK) != 0 && errno == EACCES)
    return {AssociationStatus::AccessDenied, {}};
  return {AssociationStatus::Ok, type};
}

// The mimeapps.list files (and the older defaults.list) of the user and the
// system, desktop-specific ones first within each folder.
std::vector<std::string> MimeAppsLists() {
  std::vector<std::string> desktops;
  if (const char* current = g_getenv("XDG_CURRENT_DESKTOP")) {
    const OwnedTexts names(g_strsplit(current, ":", -1));
    for (gchar** n = names.get(); *n; ++n) {
      const OwnedText lower(g_ascii_strdown(*n, -1));
      if (*lower) desktops.emplace_back(lower.get());
    }
  }
  std::vector<std::string> configDirs{g_get_user_config_dir()};
  for (const gchar* const* d = g_get_system_config_dirs(); *d; ++d) configDirs.emplace_back(*d);
  std::vector<std::string> appDirs{std::string(g_get_user_data_dir()) + "/applications"};
  for (const gchar* const* d = g_get_system_data_dirs(); *d; ++d)
    appDirs.push_back(std::string(*d) + "/applications");

  std::vector<std::string> files;
  auto addFolder = [&](const std::string& dir) {
    for (const std::string& desktop : desktops)
      files.push_back(dir + "/" + desktop + "-mimeapps.list");
    files.push_back(dir + "/mimeapps.list");
  };
  for (const std::string& dir : configDirs) addFolder(dir);
  for (const std::string& dir : appDirs) {
    addFolder(dir);
    files.push_back(dir + "/defaults.list");
  }
  return files;
}

// True when some mimeapps.list names a default application for type (or for
// a type it belongs to, such as text/plain). GIO leaves out applications
// whose program is not installed, so this tells an association that points
// at a missing program from no association at all.
bool IsDefaultNamed(const std::string& type) {
  for (const std::string& list : MimeAppsLists()) {
    const GKeyFilePtr keys(g_key_file_new());
    if (!g_key_file_load_from_file(keys.get(), list.c_str(), G_KEY_FILE_NONE, nullptr)) continue;
    gsize count = 0;
    const OwnedTexts types(
        g_key_file_get_keys(keys.get(), "Default Applications", &count, nullptr));
    if (!types) continue;
    for (gchar** t = types.get(); *t; ++t) {
      if (!g_content_type_is_a(type.c_str(), *t)) continue;
      const OwnedText value(g_key_file_get_string(keys.get(), "Default Applications", *t, nullptr));
      if (value && std::strspn(value.get(), "; \t") < std::strlen(value.get())) return true;
    }
  }
  return false;
}

// The desktop entry that the package installs for Pairlet.
constexpr char kOwnDesktopId[] = "org.example.Pairlet.desktop";

// True when app is Pairlet: its own desktop entry, or any entry (one a file
// manager made for "open with", say) that starts a program named pairlet.
bool IsPairlet(GAppInfo* app) {
  const char* id = g_app_info_get_id(app);
  if (id && std::strcmp(id, kOwnDesktopId) == 0) return true;
  const char* exe = g_app_info_get_executable(app);
  if (!exe || !*exe) return false;
  const OwnedText name(g_path_get_basename(exe));
  return std::strcmp(name.get(), "pairlet") == 0;
}

struct Applications {
  std::vector<GObjectPtr<GAppInfo>> apps;  // the desktop's choice first
  AssociationStatus whyNone = AssociationStatus::NoApplication;  // when apps is empty
};

// The applications for type, best first: its default one unless that is
// Pairlet, then those the desktop recommends that are not.
Applications ApplicationsFor(const std::string& type) {
  Applications found;
  GObjectPtr<GAppInfo> byDefault(g_app_info_get_default_for_type(type.c_str(), FALSE));
  const bool passedOver = byDefault && IsPairlet(byDefault.get());
  if (byDefault && !passedOver) found.apps.push_back(std::move(byDefault));
  GList* recommended = g_app_info_get_recommended_for_type(type.c_str());
  for (GList* item = recommended; item; item = item->next) {
    auto* candidate = G_APP_INFO(item->data);
    if (IsPairlet(candidate)) continue;
    if (!found.apps.empty() && g_app_info_equal(found.apps.front().get(), candidate)) continue;
    found.apps.emplace_back(G_APP_INFO(g_object_ref(candidate)));
  }
  g_list_free_full(recommended, g_object_unref);
  // A default that names a program which is not there is an incomplete
  // association; one that names Pairlet is as good as none.
  if (found.apps.empty() && !passedOver && IsDefaultNamed(type))
    found.whyNone = AssociationStatus::ProgramMissing;
  return found;
}

// The application's program as a full path: a bare command is looked up in
// PATH, a relative result is made absolute.
std::string ResolveExecutable(GAppInfo* app) {
  const char* exe = g_app_info_get_executable(app);
  if (!exe || !*exe) return {};
  const OwnedText found(g_find_program_in_path(exe));
  if (!found) return {};
  const OwnedText absolute(g_canonicalize_filename(found.get(), nullptr));
  return absolute.get();
}

// The full path of the program of type's application, or why there is none.
AssociatedProgram ProgramFor(const std::string& type) {
  const Applications found = ApplicationsFor(type);
  if (found.apps.empty()) return {found.whyNone, {}};
  std::string executable = ResolveExecutable(found.apps.front().get());
  if (executable.empty()) return {AssociationStatus::ProgramMissing, {}};
  return {AssociationStatus::Ok, std::move(executable)};
}

// True when the application's desktop entry says that it runs in a terminal.
bool RunsInTerminal(GAppInfo* app) {
  return G_IS_DESKTOP_APP_INFO(app) &&
         g_desktop_app_info_get_boolean(G_DESKTOP_APP_INFO(app), "Terminal");
}

// True when the program file at path is the one that the command (a name
// looked up in PATH, or a path) of a desktop entry starts: the same name, for
// a program that acts by the name it is started under (vim and gvim may be
// one file), and the same file, wherever the two paths lead through links.
bool IsProgramOf(const std::string& path, const struct stat& file, GAppInfo* app) {
  const char* command = g_app_info_get_executable(app);
  if (!command || !*command) return false;
  const OwnedText name(g_path_get_basename(path.c_str()));
  const OwnedText commandName(g_path_get_basename(command));
  if (std::strcmp(name.get(), commandName.get()) != 0) return false;
  const OwnedText found(g_find_program_in_path(command));
  struct stat started;
  return found && ::stat(found.get(), &started) == 0 && started.st_dev == file.st_dev &&
         started.st_ino == file.st_ino;
}

// True when the desktop knows the program at path only as one that runs in
// a terminal: some desktop entry starts it with Terminal=true and none
// without. A program with a window of its own (emacs beside an "emacs -nw"
// entry, say) starts as it is.
bool KnownOnlyInTerminal(const std::string& program) {
  struct stat file;
  if (::stat(program.c_str(), &file) != 0) return false;
  bool inTerminal = false;
  bool onItsOwn = false;
  GList* all = g_app_info_get_all();
  for (GList* item = all; item; item = item->next) {
    auto* app = G_APP_INFO(item->data);
    if (IsProgramOf(program, file, app)) (RunsInTerminal(app) ? inTerminal : onItsOwn) = true;
  }
  g_list_free_full(all, g_object_unref);
  return inTerminal && !onItsOwn;
}

// The name under which Debian installs the terminal that the system's
// administrator chose; every terminal that takes this name runs the command
// that follows -e. GIO looks for a short list of terminals by their own
// names (Debian 12's: gnome-terminal, konsole, xfce4-terminal, xterm and a
// few more), so a desktop whose terminal is not among them (lxterminal,
// qterminal, kitty, ...) still has this one.
constexpr char kSystemTerminal[] = "x-terminal-emulator";

// A desktop entry of our own that starts exec (a command line with the
// desktop entry's field codes), in a terminal when inTerminal; null when its
// program is not there.
GObjectPtr<GAppInfo> MakeApp(const char* name, const std::string& exec, bool inTerminal) {
  const GKeyFilePtr keys(g_key_file_new());
  g_key_file_set_string(keys.get(), G_KEY_FILE_DESKTOP_GROUP, G_KEY_FILE_DESKTOP_KEY_TYPE,
                        G_KEY_FILE_DESKTOP_TYPE_APPLICATION);
  g_key_file_set_string(keys.get(), G_KEY_FILE_DESKTOP_GROUP, G_KEY_FILE_DESKTOP_KEY_NAME, name);
  g_key_file_set_string(keys.get(), G_KEY_FILE_DESKTOP_GROUP, G_KEY_FILE_DESKTOP_KEY_EXEC,
                        exec.c_str());
  g_key_file_set_boolean(keys.get(), G_KEY_FILE_DESKTOP_GROUP, G_KEY_FILE_DESKTOP_KEY_TERMINAL,
                         inTerminal);
  return GObjectPtr<GAppInfo>(G_APP_INFO(g_desktop_app_info_new_from_keyfile(keys.get())));
}

// app's command run by the system's terminal, or null when there is none.
GObjectPtr<GAppInfo> InSystemTerminal(GAppInfo* app) {
  const char* exec = g_app_info_get_commandline(app);
  if (!exec || !*exec) return nullptr;
  return MakeApp(g_app_info_get_name(app), std::string(kSystemTerminal) + " -e " + exec, false);
}

enum class Launch {
  Started,
  NoTerminal,  // the application runs in a terminal, and none was found
  ProgramMissing,
  Failed,
};

// Starts app on file through GIO, which starts the program in a process of
// its own and reaps it, and returns as soon as it has been started. For an
// application that runs in a terminal, GIO looks for a terminal it knows
// (gnome-terminal, konsole, xterm, ...) and starts the program in it, as the
// desktop's file manager does; when it finds none, the system's terminal is
// tried.
Launch Start(GAppInfo* app, GFile* file) {
  GList files{};
  files.data = file;
  GError* raw = nullptr;
  if (g_app_info_launch(app, &files, nullptr, &raw)) return Launch::Started;
  const GErrorPtr error(raw);
  if (g_error_matches(error.get(), G_SPAWN_ERROR, G_SPAWN_ERROR_NOENT))
    return Launch::ProgramMissing;
  // G_IO_ERROR_FAILED is GIO's answer when it knows no terminal here; an
  // entry that it could not start for any other reason fails in the spawn.
  if (RunsInTerminal(app) && g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_FAILED)) {
    // That copy does not itself ask for a terminal, so this goes one deep.
    const GObjectPtr<GAppInfo> viaSystemTerminal = InSystemTerminal(app);
    return viaSystemTerminal ? Start(viaSystemTerminal.get(), file) : Launch::NoTerminal;
  }
  return Launch::Failed;
}

// program as the command of a desktop entry's Exec line: quoted for the
// shell-like split that GIO makes, with its percent signs doubled so that
// none is taken for a field code.
std::string ExecWord(const std::string& program) {
  const OwnedText quoted(g_shell_quote(program.c_str()));
  std::string word;
  for (const char* c = quoted.get(); *c; ++c) {
    if (*c == '%') word += '%';
    word += *c;
  }
  return word;
}

}  // namespace

AssociatedProgram FindAssociatedProgram(const std::string& path) {
  const FileType type = QueryFileType(path);
  if (type.status != AssociationStatus::Ok) return {type.status, {}};
  return ProgramFor(type.contentType);
}

AssociatedProgram FindPlainTextProgram() { return ProgramFor("text/plain"); }

AssociationStatus OpenWithDefaultApplication(const std::string& path) {
  const FileType type = QueryFileType(path);
  if (type.status != AssociationStatus::Ok) return type.status;
  const Applications found = ApplicationsFor(type.contentType);
  if (found.apps.empty()) return found.whyNone;

  const GObjectPtr<GFile> file(g_file_new_for_path(path.c_str()));
  for (const GObjectPtr<GAppInfo>& app : found.apps) {
    switch (Start(app.get(), file.get())) {
      case Launch::Started:
        return AssociationStatus::Ok;
      case Launch::NoTerminal:
        // Nothing to show it in here: the next application takes its place.
        continue;
      case Launch::ProgramMissing:
        return AssociationStatus::ProgramMissing;
      case Launch::Failed:
        return AssociationStatus::Failed;
    }
  }
  // Every application for the type runs in a terminal, and there is none.
  return AssociationStatus::ProgramMissing;
}

AssociationStatus StartProgramWithFile(const std::string& program, const std::string& file) {
  if (program.empty() || !KnownOnlyInTerminal(program))
    return StartProcess(program, {file}) == 0 ? AssociationStatus::Ok : AssociationStatus::Failed;
  const GObjectPtr<GAppInfo> app = MakeApp(program.c_str(), ExecWord(program) + " %f", true);
  if (!app) return AssociationStatus::Failed;
  const GObjectPtr<GFile> target(g_file_new_for_path(file.c_str()));
  switch (Start(app.get(), target.get())) {
    case Launch::Started:
      return AssociationStatus::Ok;
    case Launch::NoTerminal:
    case Launch::ProgramMissing:
      return AssociationStatus::ProgramMissing;
    case Launch::Failed:
      break;
  }
  return AssociationStatus::Failed;
}
