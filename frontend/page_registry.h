// The page objects of the registry, in registry index order.
#pragma once

class CMenuScreen;

// The page of a registry index 0..48; null outside.
CMenuScreen* fe_registered_page(int index);
