# The files a user names. An output file opens as the shell's ">" opens
# it: never removed first, so a device node stays a device and a symbolic
# link stays a link whose target gets the data. /dev/null and /dev/full
# are the user's, not the emulated host's.
$ echo old > inv.real && ln -s inv.real inv.xml && echo old > log.real && ln -s log.real inv.log
$ ixo-sim bootdup --query 1 -o inv.xml -l inv.log && test -L inv.xml && test -L inv.log && grep -c '^<Device ' inv.real && grep -c 'Query operation' log.real
| 2
| 1
$ ixo-sim bootdup --swquery -a -o /dev/null -l /dev/null && test -c /dev/null && echo still a device
| still a device
$ ln -s fru.real fru.bin && ixo-sim fruvpd --read 1 fru.bin && test -L fru.bin && ixo-sim fruvpd --read 1 direct.bin > /dev/null && cmp direct.bin fru.real && echo same
| fru vpd data read successfully to fru.bin
| same
$ ixo-sim fruvpd --read 1 /dev/full; echo "status $?"; test -c /dev/full && echo still a device
| Warning overwriting file /dev/full exists.
| status 1
| still a device
! ERROR: Operation failed 
! /dev/full: No space left on device
$ ln -s pbc.real pbc.bin && ln -s hex.real pbc.bin.hex && ixo-sim flash --read 1 -p pbc.bin && test -L pbc.bin && test -L pbc.bin.hex && test -s pbc.real && test -s hex.real && echo both links
| "pbc" read successfully to "pbc.bin"
| both links
$ ln -s trc.real drv.trc && ixo-sim debug --dtrc 1/0/0 drv.trc > /dev/null && test -L drv.trc && test -s trc.real && echo link
| link
# The front end's own files follow the library's rule: a name the host
# owns is under the emulated root, here as for the library. (/sys, where
# the real kernel would refuse the file, should this ever regress.)
$ ixo-sim bootdup --query 1 -o /sys/inventory.xml -l /dev/null && grep -c '^<Device ' "$IXO_SIM_ROOT/sys/inventory.xml" && test ! -e /sys/inventory.xml && echo not on the machine
| 2
| not on the machine
# Every file read has a bound the command knows; past it, an error and a
# status, never the process's end. /dev/zero never ends; a pipe is read no
# further than the bound either; a regular file is judged by its size
# before it is read.
$ ixo-sim flash --update 1 -f /dev/zero
! Error: Out of resources 
!
! ERROR: Out of resources 
! /dev/zero: File too large
[3]
$ ixo-sim flash --update 1 -v /dev/zero
! Error: Out of resources 
!
! ERROR: Out of resources 
! /dev/zero: File too large
[3]
$ truncate -s 17M big.img && ixo-sim flash --update 1 -f big.img
! Error: Out of resources 
!
! ERROR: Out of resources 
! big.img: File too large
[3]
$ mkfifo fifo && { timeout 20 yes > fifo 2> /dev/null & } && ixo-sim flash --update 1 -f fifo
! Error: Out of resources 
!
! ERROR: Out of resources 
! fifo: File too large
[3]
$ ixo-sim fruvpd --update 1 /dev/zero
| Updating fru vpd data may take time.
| Please do not terminate the process.
! ERROR: fru vpd file is invalid 
! /dev/zero: File too large
[241]
$ ixo-sim boot --update 1 /dev/zero
|
|
| Boot code update can take a lot of time to complete. 
| Please don't terminate the command as it could result in
| undesirable adapter state.
|
| Updating boot code...
|
! ERROR: Not a valid Tessary Boot Code file 
[79]
$ ixo-sim boot --update /dev/zero -a
|
|
| Boot code update can take a lot of time to complete. 
| Please don't terminate the command as it could result in
| undesirable adapter state.
|
| Updating boot code...
|
! ERROR: Not a valid Tessary Boot Code file 
[79]
$ ixo-sim bootdup --update 1 -s /dev/zero -o r.xml -l r.log
! ERROR(79)-Boot update failed
! Not a valid Tessary Boot Code file 
! /dev/zero: File too large
[79]
$ ixo-sim mfg --update 2 SN123 PN1 1002 2 cna 10:00:00:00:00:00:00:01 00:7a:3c:06:22:00 --cap CNA --ablk /dev/zero
! ERROR: Out of resources 
! /dev/zero: File too large
[3]
