/*
 * Fills an icon from list fields or from a store page alone; at() throws on fewer than five
 * fields, and further ones are ignored.
 */
#include "services/IconObject.h"

#include <utility>

namespace vorrel {

IconObject::IconObject(const std::vector<std::string>& fields)
    : _appId(fields.at(0)),
      _imgUrl(fields.at(1)),
      _storeUrl(fields.at(2)),
      _name(fields.at(3)),
      _new(fields.at(4)) {}

IconObject::IconObject(std::string storeUrl) : _storeUrl(std::move(storeUrl)) {}

}  // namespace vorrel
