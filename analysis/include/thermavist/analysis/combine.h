#pragma once

#include "thermavist/analysis/complexobject.h"
#include "thermavist/analysis/objectdefaults.h"

namespace tv::core {
class COrvexMfDoc;
}

namespace tv::analysis {

// Combines two objects of the document's list by operation (1 intersection,
// 2 merge, 3 not overlap, 4 subtract). A Complex absorbs the other object; two
// plain areas become a new Complex "X%d" appended at the end (it takes the
// "Complex" defaults and the given emissivity). Returns the resulting Complex,
// or nullptr with the list unchanged (a spot, line or DeltaTwo, two Complex
// objects, an empty result, an object that is not in the document).
ComplexObject *Combine(core::COrvexMfDoc &document, AnalysisObject *first, AnalysisObject *second,
                       int operation, int emissivity, const ObjectDefaults &defaults = {});

// Gives the parts of a Complex back to the document (renamed "A%d" where their
// name is taken), with the given emissivity, the decomposed flag and both
// marker switches on, recomputed; the Complex is destroyed. False when it is
// not in the document.
bool Decompose(core::COrvexMfDoc &document, ComplexObject *complex, int emissivity);

} // namespace tv::analysis
