#pragma once
// List helpers, generic over the element type of a std::vector.
//
// Access helpers (Head, Front, Back, the uniform RandomChoose) return a
// reference to the element and throw std::out_of_range on an empty list, as an
// index past the end would. Weighted choice may legitimately
// find no element, so RandomChooseRatio answers "no element" instead:
//  - over rows held by value (std::vector<SkinData>) it returns a pointer into
//    the list, nullptr for none;
//  - over pointers to rows (std::vector<SkinData*>, std::vector<std::shared_ptr
//    <SkinData>>) it returns the chosen pointer itself, nullptr for none (so
//    the pointer type must be copyable: not std::unique_ptr).
// Either way `SkinData* s = ListExtensions::RandomChooseRatio(rows);` works.
// A null pointer among the elements counts as weight 0.
//
// Every operation that draws takes an optional generator; nullptr means a fresh
// entropy-seeded generator for the call (see Random.h).
#include <concepts>
#include <cstddef>
#include <limits>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "game/util/ChooseData.h"
#include "game/util/Random.h"

class ListExtensions {
public:
    // True for a row type deriving from ChooseData, held by value.
    template <class T>
    static constexpr bool IsChooseRow = std::derived_from<std::remove_cv_t<T>, ChooseData>;

    // True for a raw or smart pointer to such a row.
    template <class T>
    static constexpr bool IsChooseRowPointer = requires(const T& p) {
        static_cast<bool>(p);
        requires std::derived_from<std::remove_cvref_t<decltype(*p)>, ChooseData>;
    };

    template <class T>
    static constexpr bool IsChooseElement = IsChooseRow<T> || IsChooseRowPointer<T>;

    // ---- access ----------------------------------------------------------

    // Element 0.
    template <class T, class A>
    static typename std::vector<T, A>::reference Head(std::vector<T, A>& list) {
        return At(list, 0, "ListExtensions::Head: empty list");
    }
    template <class T, class A>
    static typename std::vector<T, A>::const_reference Head(const std::vector<T, A>& list) {
        return At(list, 0, "ListExtensions::Head: empty list");
    }

    // Element 0 (the same as Head).
    template <class T, class A>
    static typename std::vector<T, A>::reference Front(std::vector<T, A>& list) {
        return At(list, 0, "ListExtensions::Front: empty list");
    }
    template <class T, class A>
    static typename std::vector<T, A>::const_reference Front(const std::vector<T, A>& list) {
        return At(list, 0, "ListExtensions::Front: empty list");
    }

    // The last element.
    template <class T, class A>
    static typename std::vector<T, A>::reference Back(std::vector<T, A>& list) {
        if (list.empty()) throw std::out_of_range("ListExtensions::Back: empty list");
        return list.back();
    }
    template <class T, class A>
    static typename std::vector<T, A>::const_reference Back(const std::vector<T, A>& list) {
        if (list.empty()) throw std::out_of_range("ListExtensions::Back: empty list");
        return list.back();
    }

    // A new list of all elements but the first (empty for an empty list).
    template <class T, class A>
    static std::vector<T, A> Tail(const std::vector<T, A>& list) {
        if (list.empty()) return std::vector<T, A>(list.get_allocator());
        return std::vector<T, A>(list.begin() + 1, list.end(), list.get_allocator());
    }

    // True when the list has no element.
    template <class T, class A>
    static bool Empty(const std::vector<T, A>& list) {
        return list.empty();
    }

    // ---- uniform ---------------------------------------------------------

    // Shuffles in place (Algorithm 5: for i = count … 2, swap element Next(i)
    // with element i−1) and returns the same list.
    template <class T, class A>
    static std::vector<T, A>& Shuffle(std::vector<T, A>& list, Random* rand = nullptr) {
        if (list.size() < 2) return list;
        Random::OrFresh r(rand);
        for (std::size_t i = list.size(); i >= 2; --i) {
            const std::size_t j = static_cast<std::size_t>(r->Next(CountAsInt(i)));
            using std::swap;
            swap(list[j], list[i - 1]);
        }
        return list;
    }

    // One element chosen uniformly: index = Next(count). Throws
    // std::out_of_range on an empty list.
    template <class T, class A>
    static typename std::vector<T, A>::reference RandomChoose(std::vector<T, A>& list, Random* rand = nullptr) {
        return list[UniformIndex(list.size(), rand)];
    }
    template <class T, class A>
    static typename std::vector<T, A>::const_reference RandomChoose(const std::vector<T, A>& list,
                                                                    Random* rand = nullptr) {
        return list[UniformIndex(list.size(), rand)];
    }

    // `count` distinct elements in pick order (Algorithm 2). count ≤ 0 gives an
    // empty list; a list with fewer than `count` elements is returned whole, in
    // list order, without drawing.
    template <class T, class A>
    static std::vector<T, A> RandomChoose(const std::vector<T, A>& list, int count, Random* rand = nullptr) {
        std::vector<T, A> result(list.get_allocator());
        if (count <= 0) return result;
        std::vector<T, A> copy = list;
        if (copy.size() < static_cast<std::size_t>(count)) return copy;
        Random::OrFresh r(rand);
        result.reserve(static_cast<std::size_t>(count));
        for (int n = 0; n < count; ++n) {
            const auto index = static_cast<std::size_t>(r->Next(CountAsInt(copy.size())));
            result.push_back(std::move(copy[index]));
            copy.erase(copy.begin() + static_cast<std::ptrdiff_t>(index));
        }
        return result;
    }

    // ---- weighted by ChooseData::ratio -----------------------------------

    // The weight of one element: its row's ratio, 0 for a null pointer.
    template <class T>
    requires IsChooseElement<T>
    static float RatioOf(const T& element) {
        if constexpr (IsChooseRow<T>) {
            return element.ratio;
        } else {
            return element ? static_cast<const ChooseData&>(*element).ratio : 0.0f;
        }
    }

    // Index of the element chosen by Algorithm 3, or −1 for no element (an
    // empty list, or every weight 0). One draw in [0, 1) is made whenever the
    // list is not empty. Sums are kept in double; the running sum of the last
    // element equals the total exactly, so a positive total always yields an
    // element, and an element of weight 0 is never the result.
    template <class T, class A>
    requires IsChooseElement<T>
    static int RandomChooseRatioIndex(const std::vector<T, A>& list, Random* rand = nullptr) {
        if (list.empty()) return -1;
        double total = 0.0;
        for (const T& e : list) total += static_cast<double>(RatioOf(e));
        Random::OrFresh r(rand);
        const double point = total * r->NextDouble();
        double running = 0.0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            running += static_cast<double>(RatioOf(list[i]));
            if (point < running) return static_cast<int>(i);
        }
        return -1;
    }

    // What weighted choice returns over a list of T (see the header comment).
    template <class T, bool Const>
    using RatioResult = std::conditional_t<IsChooseRowPointer<T>, T, std::conditional_t<Const, const T*, T*>>;

    // One element weighted by ratio (Algorithm 3); nullptr for no element.
    template <class T, class A>
    requires IsChooseElement<T>
    static RatioResult<T, false> RandomChooseRatio(std::vector<T, A>& list, Random* rand = nullptr) {
        return ResultAt<T, false>(list, RandomChooseRatioIndex(list, rand));
    }
    template <class T, class A>
    requires IsChooseElement<T>
    static RatioResult<T, true> RandomChooseRatio(const std::vector<T, A>& list, Random* rand = nullptr) {
        return ResultAt<T, true>(list, RandomChooseRatioIndex(list, rand));
    }

    // `count` distinct elements weighted by ratio, in pick order (Algorithm 4).
    // A list with fewer than `count` elements is returned whole (a copy, in list
    // order, zero weights included). Otherwise `count` picks are made from a
    // shrinking copy; when the rest of the copy has no positive weight no more
    // element can be chosen and the result stops short (rather than appending
    // a null). count ≤ 0 gives an empty list.
    template <class T, class A>
    requires IsChooseElement<T>
    static std::vector<T, A> RandomChooseRatio(const std::vector<T, A>& list, int count, Random* rand = nullptr) {
        if (count > 0 && list.size() < static_cast<std::size_t>(count)) return list;
        std::vector<T, A> result(list.get_allocator());
        if (count <= 0) return result;
        std::vector<T, A> copy = list;
        Random::OrFresh r(rand);
        result.reserve(static_cast<std::size_t>(count));
        for (int n = 0; n < count; ++n) {
            const int index = RandomChooseRatioIndex(copy, &*r);
            if (index < 0) break;
            result.push_back(std::move(copy[static_cast<std::size_t>(index)]));
            copy.erase(copy.begin() + index);
        }
        return result;
    }

private:
    template <class V>
    static decltype(auto) At(V& list, std::size_t i, const char* what) {
        if (i >= list.size()) throw std::out_of_range(what);
        return list[i];
    }

    static int CountAsInt(std::size_t n) {
        if (n > static_cast<std::size_t>(std::numeric_limits<int>::max()))
            throw std::length_error("ListExtensions: list too long for an int draw");
        return static_cast<int>(n);
    }

    static std::size_t UniformIndex(std::size_t size, Random* rand) {
        if (size == 0) throw std::out_of_range("ListExtensions::RandomChoose: empty list");
        Random::OrFresh r(rand);
        return static_cast<std::size_t>(r->Next(CountAsInt(size)));
    }

    template <class T, bool Const, class V>
    static RatioResult<T, Const> ResultAt(V& list, int index) {
        if constexpr (IsChooseRowPointer<T>) {
            return index < 0 ? T{} : list[static_cast<std::size_t>(index)];
        } else {
            return index < 0 ? nullptr : &list[static_cast<std::size_t>(index)];
        }
    }
};
