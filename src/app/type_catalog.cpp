#include "app/type_catalog.h"

namespace twinhand {

void RegisterAllTypes(TypeRegistry& types) { (void)types; }

}  // namespace twinhand
