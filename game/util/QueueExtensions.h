#pragma once
// Queue helper.
#include <cstddef>
#include <queue>
#include <type_traits>
#include <utility>

class QueueExtensions {
public:
    // Puts `item` at the head of the queue (Algorithm 8): with n the length
    // before the call, the item is enqueued, then n times the head is dequeued
    // and enqueued again. The other elements keep their order behind it.
    template <class T, class Container>
    static void EnqueueEnd(std::queue<T, Container>& queue, std::type_identity_t<T> item) {
        const std::size_t n = queue.size();
        queue.push(std::move(item));
        for (std::size_t i = 0; i < n; ++i) {
            T head = std::move(queue.front());
            queue.pop();
            queue.push(std::move(head));
        }
    }
};
