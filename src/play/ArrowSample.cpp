/*
 * Holds a fixed script of arrow records and copies it into the component's list on request.
 */
#include "play/ArrowSample.h"

#include <array>

namespace vorrel {

namespace {

// No record has a negative wait, the mark by which Haikei knows a last arrow.
constexpr std::array<ArrowRecord, 20> SAMPLE{{
    {4, -1.96f, 170, 2.8f, 0.6f}, {4, -1.56f, 175, 2.8f, 0.6f},  {4, -1.16f, 180, 2.8f, 0.6f},
    {4, -0.73f, 185, 2.8f, 0.6f}, {4, -0.25f, 190, 2.8f, 1.6f},  {4, -1.16f, 170, 3.5f, 0.2f},
    {4, -1.16f, 190, 3.5f, 0.2f}, {-4, -1.96f, 10, 2.8f, 0.6f},  {-4, -1.56f, 5, 2.8f, 0.6f},
    {-4, -1.16f, 0, 2.8f, 0.6f},  {-4, -0.73f, 355, 2.8f, 0.6f}, {-4, -0.25f, 350, 2.8f, 1.6f},
    {-4, -1.16f, 10, 3.5f, 0.2f}, {-4, -1.16f, 350, 3.5f, 1.2f}, {4, 3.9f, 229.5f, 2.5f, 1},
    {4, 3.9f, 230, 2.5f, 1},      {4, 3.9f, 230.5f, 2.5f, 2},    {-4, 3.9f, 309, 2.5f, 1},
    {-4, 3.9f, 309.5f, 2.5f, 1},  {-4, 3.9f, 310, 2.5f, 2},
}};

}  // namespace

// Appends without clearing, so a second call leaves forty records in the list.
void ArrowSample::InitArrow() {
    _arrowList.insert(_arrowList.end(), SAMPLE.begin(), SAMPLE.end());
}

}  // namespace vorrel
