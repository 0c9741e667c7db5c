// The preference store: named sections of key and value texts.
#pragma once

#include <cstdint>
#include <map>
#include <string>

// One section. Reading a missing key with [] enters it with an empty value; the
// Get functions never enter a key.
class Preferences : public std::map<std::string, std::string> {
  public:
    virtual ~Preferences() = default;

    // True exactly when the value is the whole text "true"; false for a missing key.
    bool GetBool(const std::string& key) const;
    void SetBool(const std::string& key, bool value);

    // A decimal integer from the start of the value. A value that does not begin
    // with one, or a missing key, gives the key's default when it is a numeric
    // preference of the program, else 0.
    std::int32_t GetNumber(const std::string& key) const;

    // Stores one "key=value" entry; no "=", or nothing after it, leaves the store
    // alone. A key equal apart from case to one the program knows sets the
    // program's key; else to one the section holds, that one.
    void ParseLine(const std::string& entry);
};

// All sections; one per process, made empty on first use and never destroyed.
class prefMap : public std::map<std::string, Preferences> {
  public:
    virtual ~prefMap() = default;
    // The process's store, or on a thread inside an Override scope its own.
    static prefMap* Instance();

    // While one lives, Instance() on its thread gives a private copy of the
    // store as it was, so that a worker thread reads and enters keys without
    // touching the store other threads use.
    class Override {
      public:
        explicit Override(prefMap copy);
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;
        ~Override();
        // The copy as the thread has left it.
        const prefMap& Copy() const { return *copy; }

      private:
        prefMap* copy;
        prefMap* was;
    };

    prefMap(const prefMap&) = default;
    prefMap& operator=(const prefMap&) = default;

  private:
    prefMap() = default;
};
