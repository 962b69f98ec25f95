# Who makes the programs and under what terms: the one place the Debian
# package, the Windows zip, installer and MSI, and each .exe's version
# information take them from. The metainfo files in packaging/ repeat the
# licence, which the Linux configure checks against PROJECT_LICENSE.
include_guard(GLOBAL)

set(PROJECT_PRODUCT_NAME "Brackwell and Tessaly")
set(PROJECT_VENDOR "Brackwell")
set(PROJECT_CONTACT "Brackwell maintainers <maintainers@brackwell.invalid>")
# An SPDX expression, as AppStream's project_license wants it.
set(PROJECT_LICENSE "LicenseRef-proprietary")
set(PROJECT_COPYRIGHT "Copyright (C) the Brackwell maintainers. All rights reserved.")

# The MSI's UpgradeCode: the same for every version, so that Windows
# Installer replaces an older version with a newer one. Never change it.
set(PROJECT_MSI_UPGRADE_CODE "E29FC80C-B7D4-410D-8BE4-25317609E93E")
