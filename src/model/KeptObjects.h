// The model objects an owner keeps alive for as long as it lives itself.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

class EditObject;

// Objects that left the model are still pointed at by views, the paste buffer
// and investigations, so an owner keeps every object that ever joined it, removed
// ones included, and releases them only when it goes itself. An object is kept
// by one owner at most, and marked with it.
class KeptObjects {
  public:
    KeptObjects() = default;
    KeptObjects(const KeptObjects&) = delete;
    KeptObjects& operator=(const KeptObjects&) = delete;
    ~KeptObjects();

    // Takes ownership of object, once; a null object or one already kept, here
    // or by another owner, is left alone.
    void Keep(EditObject* object);
    bool Holds(const EditObject* object) const;
    std::size_t Count() const { return objects.size(); }

  private:
    std::vector<std::unique_ptr<EditObject>> objects;
};
