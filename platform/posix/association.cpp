#include "platform/association.h"

#include <gio/gio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/file_facts.h"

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

struct GKeyFileFree {
  void operator()(GKeyFile* k) const { g_key_file_free(k); }
};
using GKeyFilePtr = std::unique_ptr<GKeyFile, GKeyFileFree>;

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

struct Application {
  GObjectPtr<GAppInfo> app;
  AssociationStatus whyNone = AssociationStatus::NoApplication;  // when app is null
};

// The application for type: its default one unless that is Pairlet, else the
// first the desktop recommends that is not.
Application ApplicationFor(const std::string& type) {
  GObjectPtr<GAppInfo> app(g_app_info_get_default_for_type(type.c_str(), FALSE));
  if (app && !IsPairlet(app.get())) return {std::move(app), {}};
  const bool passedOver = app != nullptr;
  app.reset();
  GList* recommended = g_app_info_get_recommended_for_type(type.c_str());
  for (GList* item = recommended; item && !app; item = item->next) {
    auto* candidate = G_APP_INFO(item->data);
    if (!IsPairlet(candidate)) app.reset(G_APP_INFO(g_object_ref(candidate)));
  }
  g_list_free_full(recommended, g_object_unref);
  if (app) return {std::move(app), {}};
  // A default that names a program which is not there is an incomplete
  // association; one that names Pairlet is as good as none.
  if (!passedOver && IsDefaultNamed(type)) return {nullptr, AssociationStatus::ProgramMissing};
  return {nullptr, AssociationStatus::NoApplication};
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
  const Application found = ApplicationFor(type);
  if (!found.app) return {found.whyNone, {}};
  std::string executable = ResolveExecutable(found.app.get());
  if (executable.empty()) return {AssociationStatus::ProgramMissing, {}};
  return {AssociationStatus::Ok, std::move(executable)};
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
  const Application found = ApplicationFor(type.contentType);
  if (!found.app) return found.whyNone;

  // GIO starts the program in a process of its own and reaps it; the call
  // returns as soon as it has been started.
  const GObjectPtr<GFile> file(g_file_new_for_path(path.c_str()));
  GList files{};
  files.data = file.get();
  GError* raw = nullptr;
  if (g_app_info_launch(found.app.get(), &files, nullptr, &raw)) return AssociationStatus::Ok;
  const GErrorPtr error(raw);
  if (g_error_matches(error.get(), G_SPAWN_ERROR, G_SPAWN_ERROR_NOENT))
    return AssociationStatus::ProgramMissing;
  return AssociationStatus::Failed;
}
