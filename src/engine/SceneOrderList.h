// A set of scene members (objects or components) kept in scene order: the creation order of the
// objects, then the order of the components on an object. Scenes keep one per kind of member a
// frame asks for (behaviours due to start, behaviours to update, the objects of one name or tag,
// the components of one type), so a frame visits those alone, however many others the scene holds.
// Holds pointers only; the scene removes a member before it is freed.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

template <class T>  // T has `uint64_t sceneOrder() const`, unique within the scene
class SceneOrderList {
public:
    // Adds the member in its place; adding it twice keeps one.
    void Insert(T& member) {
        auto at = LowerBound(member.sceneOrder());
        if (at != members_.end() && *at == &member) return;
        members_.insert(at, &member);
        ++version_;
    }
    void Erase(const T& member) {
        auto at = LowerBound(member.sceneOrder());
        if (at == members_.end() || *at != &member) return;
        members_.erase(at);
        ++version_;
    }
    template <class Predicate>
    void EraseIf(Predicate predicate) {
        if (std::erase_if(members_, [&](T* m) { return predicate(*m); }) > 0) ++version_;
    }

    // Visits the members in order. The visit may add or remove members, this one included: every
    // member still in the list when its turn comes is visited once, later additions included.
    template <class Visit>
    void ForEach(Visit&& visit) {
        size_t i = 0;
        while (i < members_.size()) {
            T& member = *members_[i];
            const uint64_t order = member.sceneOrder();
            const uint64_t version = version_;
            visit(member);
            if (version == version_)
                ++i;
            else
                i = static_cast<size_t>(UpperBound(order) - members_.begin());
        }
    }

    const std::vector<T*>& members() const { return members_; }
    bool empty() const { return members_.empty(); }

private:
    using Iterator = typename std::vector<T*>::iterator;
    Iterator LowerBound(uint64_t order) {
        return std::lower_bound(members_.begin(), members_.end(), order,
                                [](const T* m, uint64_t o) { return m->sceneOrder() < o; });
    }
    Iterator UpperBound(uint64_t order) {
        return std::upper_bound(members_.begin(), members_.end(), order,
                                [](uint64_t o, const T* m) { return o < m->sceneOrder(); });
    }

    std::vector<T*> members_;
    uint64_t version_ = 0;  // changes with every insertion or removal
};

}  // namespace engine
