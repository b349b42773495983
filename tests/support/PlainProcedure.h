#pragma once

#include "GraphState.h"

// The distance and count procedures exactly as written, step by step, without any shortcut:
// the reference that the fast implementations must match bit for bit.
namespace netrel::reference {

void PlainComputeDistances(GraphState& state);
void PlainCountShortestPaths(GraphState& state);

}  // namespace netrel::reference
