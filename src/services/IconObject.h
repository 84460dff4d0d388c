#pragma once

#include <string>
#include <vector>

namespace vorrel {

// One app of the cross-promotion list: its key, picture, store page and name.
class IconObject {
  public:
    // From the fields of a list line, 0 to 4 in order; there must be at least five.
    explicit IconObject(const std::vector<std::string>& fields);
    // A built-in icon: only its store page is known.
    explicit IconObject(std::string storeUrl);

    const std::string& GetAppId() const { return _appId; }
    const std::string& GetImgUrl() const { return _imgUrl; }
    const std::string& GetStoreUrl() const { return _storeUrl; }
    const std::string& GetName() const { return _name; }
    const std::string& GetNew() const { return _new; }

  private:
    std::string _appId;
    std::string _imgUrl;
    std::string _storeUrl;
    std::string _name;
    std::string _new;
};

}  // namespace vorrel
