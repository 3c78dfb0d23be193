#pragma once
// Array helper: a uniformly chosen element of a fixed-size array
// (std::array, a built-in array, or any contiguous range seen as a std::span).
// The index is Next(size) of the given generator, or of a fresh entropy-seeded
// one when none is given. An empty array throws std::out_of_range.
#include <array>
#include <cstddef>
#include <limits>
#include <span>
#include <stdexcept>

#include "game/util/Random.h"

class ArrayExtensions {
public:
    template <class T, std::size_t N>
    static T& RandomChoose(std::array<T, N>& array, Random* rand = nullptr) {
        return array[Index(N, rand)];
    }
    template <class T, std::size_t N>
    static const T& RandomChoose(const std::array<T, N>& array, Random* rand = nullptr) {
        return array[Index(N, rand)];
    }
    template <class T, std::size_t N>
    static T& RandomChoose(T (&array)[N], Random* rand = nullptr) {
        return array[Index(N, rand)];
    }
    template <class T, std::size_t E>
    static T& RandomChoose(std::span<T, E> array, Random* rand = nullptr) {
        return array[Index(array.size(), rand)];
    }

private:
    static std::size_t Index(std::size_t size, Random* rand) {
        if (size == 0) throw std::out_of_range("ArrayExtensions::RandomChoose: empty array");
        if (size > static_cast<std::size_t>(std::numeric_limits<int>::max()))
            throw std::length_error("ArrayExtensions::RandomChoose: array too long for an int draw");
        Random::OrFresh r(rand);
        return static_cast<std::size_t>(r->Next(static_cast<int>(size)));
    }
};
