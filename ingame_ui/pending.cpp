// In-match menu and HUD services whose behaviour is not built yet: none are left.
