# Run by cpack on the files it has installed, before it packs them (CPACK_PRE_BUILD_SCRIPTS):
# the folders get the usual permissions, which the builder's umask takes away as cmake makes
# them (file permissions are set as each file installs).
file(CHMOD_RECURSE ${CPACK_TEMPORARY_INSTALL_DIRECTORY} DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
