// Loading and saving the preferences in the initialisation file.
#include "settings/PreferenceFile.h"

#include <filesystem>
#include <system_error>

#include "common/Messages.h"
#include "common/SafeFile.h"
#include "platform/IniFile.h"
#include "platform/UserFolders.h"

namespace {

// Moves preferences between a store and the initialisation file, and puts the two Options commands
// on top. Loading lays down the defaults first and then the file's entries over them. Saving reads
// the present file, changes the store's keys in it and replaces the file through SafeFile. The
// inner functions report failure through a sentence in error; the two commands ask for
// confirmation and show that sentence in a box.
bool ReadFailed(const std::string& path, const std::string& why, std::string& error)
{
    error = "Failed to read the settings from \"" + path + "\": " + why + ".";
    return false;
}

bool SaveFailed(const std::string& path, const std::string& why, std::string& error)
{
    error = "Failed to save the settings to \"" + path + "\": " + why + ". The file was left as it was.";
    return false;
}

} // namespace

std::string PreferenceFilePath()
{
    const std::string folder = ConfigFolder();
    return folder.empty() ? std::string() : folder + "/dorvak/dorvak.ini";
}

bool LoadPreferences(const std::string& path, prefMap& store, std::string& error)
{
    // Comes before any failure return, so even a failed load leaves the defaults in store.
    InstallPreferenceDefaults(store);
    if (path.empty())
        return ReadFailed(path, "there is no home folder", error);
    IniFile file;
    std::string why;
    if (!ReadIniFile(path, file, why))
        return ReadFailed(path, why, error);
    // Entries go in file order, so when a key stands twice in a section the later value wins.
    for (auto& [name, section] : store)
        for (const std::string& entry : file.Section(name))
            section.ParseLine(entry);
    return true;
}

bool SavePreferences(const std::string& path, const prefMap& store, std::string& error)
{
    if (path.empty())
        return SaveFailed(path, "there is no home folder", error);
    IniFile file;
    std::string why;
    // The existing text is the base for the new one; going on after a failed read would drop its
    // comments and foreign keys.
    if (!ReadIniFile(path, file, why))
        return SaveFailed(path, "the file in its place cannot be read (" + why + ")", error);

    // Collects refused keys as "section/key", joined by commas, while the remaining keys are still
    // saved.
    std::string leftOut;
    for (const auto& [name, section] : store)
        for (const auto& [key, value] : section)
            if (!key.empty() && !file.Write(name, key, value))
                leftOut += (leftOut.empty() ? "" : ", ") + name + "/" + key;

    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent path and needs no folder made.
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (ec)
            return SaveFailed(path, "cannot create its folder: " + ec.message(), error);
    }
    SafeFile out(path);
    out.Write(file.Text());
    // The result of the write is judged here, at the commit, so this check must stay.
    if (!out.Commit())
        return SaveFailed(path, out.Error(), error);
    // By now the file has been replaced, so this message is built separately: SaveFailed would say
    // that the file was left as it was.
    if (!leftOut.empty()) {
        error = "The settings were saved to \"" + path + "\" without " + leftOut +
                ", whose name or value cannot stand on one line of the file.";
        return false;
    }
    return true;
}

bool SaveCurrentPreferences(const prefMap& store, const std::string& path)
{
    if (!ConfirmOkCancel("This will overwrite all saved Dorvak settings.\n Proceed?", "Just Checking"))
        return false;
    // Also filled when only some keys were left out, so the user sees a box and the result is
    // false although a file was written.
    std::string error;
    if (!SavePreferences(path, store, error)) {
        ShowError(error);
        return false;
    }
    return true;
}

bool RevertToSavedPreferences(prefMap& store, const std::string& path)
{
    if (!ConfirmOkCancel("This will restore all Dorvak settings to the value last saved.\n Proceed?", "Just Checking"))
        return false;
    // Loaded into a copy first, so that a file that cannot be read changes nothing.
    prefMap loaded = store;
    std::string error;
    if (!LoadPreferences(path, loaded, error)) {
        ShowError(error);
        return false;
    }
    // Section by section, so that the sections stay the same objects.
    for (auto& [name, section] : loaded)
        store[name] = std::move(section);
    return true;
}
