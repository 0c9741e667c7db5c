// Creation of the wildcard party and the wildcard dimension.
#pragma once

#include "model/Dimension.h"
#include "model/Party.h"

// Makes wildcardParty, then wildcardDimension, once per process (later calls do
// nothing). Call at start-up before any party is made, so that the wildcard takes
// blue and the first party green. They live until the process ends.
void CreateWildcards();
