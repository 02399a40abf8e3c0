# The machines that run the DOS build's programs in the tests: DOSBox, and
# QEMU booting the FreeDOS boot floppy (a copy of it for each run).
set(VARNHOLD_DOSBOX /usr/bin/dosbox CACHE FILEPATH "DOSBox, which runs the DOS build's programs")
set(VARNHOLD_QEMU /usr/bin/qemu-system-i386 CACHE FILEPATH
    "QEMU, which runs the DOS build's programs on FreeDOS")
set(VARNHOLD_FREEDOS_IMAGE /work/shared/dos/freedos-boot.img CACHE FILEPATH
    "The FreeDOS boot floppy that QEMU boots (copied for each run, never written)")
# What the runners (tests/dos/dosbox_run.py, tests/dos/freedos_run.py) are
# to be told, as environment settings.
set(VARNHOLD_DOSBOX_ENVIRONMENT "VARNHOLD_DOSBOX=${VARNHOLD_DOSBOX}")
set(VARNHOLD_FREEDOS_ENVIRONMENT
    "VARNHOLD_QEMU=${VARNHOLD_QEMU};VARNHOLD_FREEDOS_IMAGE=${VARNHOLD_FREEDOS_IMAGE}")
