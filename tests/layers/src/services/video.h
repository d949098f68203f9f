#pragma once
// A service header.
