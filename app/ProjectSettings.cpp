/*
 * Tells whether a product name is Qx530, ignoring ASCII letter case.
 */
#include "app/ProjectSettings.h"

#include "platform/Codepage.h"

namespace tessel {

bool IsQx530Product(const std::string& productName) {
  // For example, "qx530" and "QX530" both give true.
  return EqualsIgnoreAsciiCase(productName, "Qx530");
}

}  // namespace tessel
