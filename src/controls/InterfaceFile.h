#pragma once

class QObject;

namespace tavrin {

// Controls that finish setting themselves up once their interface file has loaded, after every
// property the file names has been set.
class AwakeFromInterfaceFile {
public:
    virtual ~AwakeFromInterfaceFile() = default;
    virtual void awakeFromInterfaceFile() = 0;
};

namespace InterfaceFile {

// Wakes `root` and every object under it that is an `AwakeFromInterfaceFile`. A window controller
// calls this right after `setupUi`.
void awake(QObject* root);

}  // namespace InterfaceFile

}  // namespace tavrin
