// The model objects an owner keeps alive for as long as it lives itself.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_set>
#include <vector>

class EditObject;

// Objects that left the model are still pointed at by views, the paste buffer
// and investigations, so an owner keeps every object that ever joined it, removed
// ones included, and releases them only when it goes itself.
class KeptObjects {
  public:
    KeptObjects() = default;
    KeptObjects(const KeptObjects&) = delete;
    KeptObjects& operator=(const KeptObjects&) = delete;
    ~KeptObjects();

    // Takes ownership of object, once; a null object or one already kept is left alone.
    void Keep(EditObject* object);
    bool Holds(const EditObject* object) const { return index.count(object) != 0; }
    std::size_t Count() const { return objects.size(); }

  private:
    std::vector<std::unique_ptr<EditObject>> objects;
    std::unordered_set<const EditObject*> index;
};
