// A fresh folder for one test, removed with everything in it when the test ends.
#pragma once

#include <string>

class TempFolder {
  public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::string& Path() const { return path; }
    // path joined with name.
    std::string operator/(const std::string& name) const { return path + "/" + name; }

    // The names of the folder's entries, sorted.
    std::string Listing() const;

    static std::string ReadBytes(const std::string& file);
    static void WriteBytes(const std::string& file, const std::string& bytes);

  private:
    std::string path;
};
