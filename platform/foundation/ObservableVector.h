#pragma once

// An observable list of platform objects: every insertion and removal is reported, with the
// position of the change, to the observers of VectorChanged, on the thread that made the
// change. Not synchronised: the owner uses it on one thread (the UI thread).

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/foundation/Event.h"
#include "platform/foundation/Object.h"

namespace Windows::Foundation::Collections {

enum class CollectionChange : std::int32_t {
    Reset = 0,
    ItemInserted = 1,
    ItemRemoved = 2,
    ItemChanged = 3
};

class IVectorChangedEventArgs final : public Object {
  public:
    IVectorChangedEventArgs(Collections::CollectionChange change, std::uint32_t index)
        : change_(change), index_(index) {}
    Collections::CollectionChange CollectionChange() const { return change_; }
    std::uint32_t Index() const { return index_; }

  private:
    Collections::CollectionChange change_;
    std::uint32_t index_;
};

// The untyped view of an observable list, as an items control sees its items source.
class IBindableObservableVector : public Object {
  public:
    using VectorChangedHandler =
        TypedEventHandler<IBindableObservableVector, IVectorChangedEventArgs>;

    virtual std::uint32_t Size() const = 0;
    virtual Ref<Object> GetObjectAt(std::uint32_t index) const = 0;

    EventRegistrationToken VectorChanged(VectorChangedHandler handler) {
        return vectorChanged_.add(std::move(handler));
    }
    void VectorChanged(EventRegistrationToken token) { vectorChanged_.remove(token); }

  protected:
    void RaiseChanged(Collections::CollectionChange change, std::uint32_t index) {
        vectorChanged_(Ref<IBindableObservableVector>(this),
                       make<IVectorChangedEventArgs>(change, index));
    }

  private:
    TypedEvent<IBindableObservableVector, IVectorChangedEventArgs> vectorChanged_;
};

template <class T>
class IObservableVector final : public IBindableObservableVector {
  public:
    std::uint32_t Size() const override { return static_cast<std::uint32_t>(items_.size()); }
    Ref<Object> GetObjectAt(std::uint32_t index) const override { return GetAt(index); }

    Ref<T> GetAt(std::uint32_t index) const {
        CheckIndex(index, Size());
        return items_[index];
    }
    void Append(Ref<T> item) { InsertAt(Size(), std::move(item)); }
    void InsertAt(std::uint32_t index, Ref<T> item) {
        CheckIndex(index, Size() + 1);
        // Appending through push_back: GCC 12 at -O3 sees a null buffer in insert's reallocation
        // of an empty vector and warns falsely (-Wnull-dereference).
        if (index == items_.size())
            items_.push_back(std::move(item));
        else
            items_.insert(items_.begin() + index, std::move(item));
        RaiseChanged(Collections::CollectionChange::ItemInserted, index);
    }
    void SetAt(std::uint32_t index, Ref<T> item) {
        CheckIndex(index, Size());
        items_[index] = std::move(item);
        RaiseChanged(Collections::CollectionChange::ItemChanged, index);
    }
    // The position of `item` (compared by identity) in `index`; false when absent.
    bool IndexOf(const Ref<T>& item, std::uint32_t& index) const {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (items_[i] == item) {
                index = static_cast<std::uint32_t>(i);
                return true;
            }
        }
        return false;
    }
    void RemoveAt(std::uint32_t index) {
        CheckIndex(index, Size());
        items_.erase(items_.begin() + index);
        RaiseChanged(Collections::CollectionChange::ItemRemoved, index);
    }
    void RemoveAtEnd() {
        if (items_.empty())
            ThrowError(HResults::E_BOUNDS, "The vector is empty.");
        RemoveAt(Size() - 1);
    }
    void Clear() {
        items_.clear();
        RaiseChanged(Collections::CollectionChange::Reset, 0);
    }

    const char* GetRuntimeClassName() const noexcept override {
        return "Windows.Foundation.Collections.IObservableVector";
    }

  private:
    static void CheckIndex(std::uint32_t index, std::uint32_t limit) {
        if (index >= limit)
            ThrowError(HResults::E_BOUNDS, "The index is out of range.");
    }
    // Insertions and removals at either end cost the same however long the list is.
    std::deque<Ref<T>> items_;
};

template <class T>
Ref<IObservableVector<T>> single_threaded_observable_vector() {
    return make<IObservableVector<T>>();
}

}  // namespace Windows::Foundation::Collections
