// What the window tests include: Qt's widgets and the standard library.
#pragma once

#include <QtWidgets/QtWidgets>
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
