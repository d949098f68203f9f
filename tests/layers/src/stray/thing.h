#pragma once
// A folder the picture does not name.
