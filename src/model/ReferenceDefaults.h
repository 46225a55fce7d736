// What a first installation starts with, and what replaces a shared file
// that cannot be read: the default categories and operation types.
#pragma once

#include "model/CategoryTree.h"
#include "model/DataObject.h"

namespace balanzo {

// Replaces the whole tree with the thirteen default categories.
void InstallDefaultCategories(TCategoryTree &tree);

// Appends the seven default types ("Tarjeta" first) without emptying the list.
void InstallDefaultTypes(TTiposList &types);

} // namespace balanzo
