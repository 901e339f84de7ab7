// Makes up nicknames from the two columns of "RandomName.txt".
#pragma once

#include <string>
#include <vector>

class CRandomNameConfig
{
public:
    // The file is read once.
    static CRandomNameConfig* ShareInstance();

    void LoadData();
    // A first part and a second part. An empty list adds nothing.
    std::string GetRandomName() const;

private:
    std::vector<std::string> firstParts;
    std::vector<std::string> secondParts;
};
