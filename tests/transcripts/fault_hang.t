# A request that hangs: the boot update's worker waits on a flash write
# that answers only after 3000 seconds of the host's time. With the time
# scaled a thousand times down, the 1200 one-second ticks run out first,
# and the command reports the time-out once the write is done.
$ xelsim create
| Created the emulated host from preset default: 6 PCI functions
$ head -c 5000 /dev/urandom > fw.bin && printf 'Version=3.0.0.0\nCARDTYPE=1602\nFIRMWARE=fw.bin\n' > boot.txt && "$TESTDIR/../packages/make_package.sh" hba.pkg boot.txt fw.bin
$ xelsim fault add --fn 0000:05:00.0 --cmd 0xC0184350 --hang 3000 --once
| Fault added: 0000:05:00.0  0xC0184350  hangs 3000 s  (once)
$ IXO_SIM_TIME_SCALE=0.001 ixo-sim boot --update 1 hba.pkg
|
|
| Boot code update can take a lot of time to complete. 
| Please don't terminate the command as it could result in
| undesirable adapter state.
|
| Updating boot code...
|
| boot code update timed out 
! ERROR: Boot update has timed out please try later 
[177]

# A request that never answers is logged as hanging and the command does
# not end (here cut off after a second).
$ xelsim fault add --fn 0000:05:00.0 --cmd 0xC6504306 --hang never --once
| Fault added: 0000:05:00.0  0xC6504306  hangs  (once)
$ timeout 1 ixo-sim adapter --query 1 > /dev/null; echo $?
| 124
$ xelsim log | tail -1
| xel 0   0xC6504306 hangs        0000:05:00.0
$ xelsim fault list
| No faults

# The storage driver's traces and registers are read from debugfs: an
# errno fault on their code fails the file's open (the library reports it
# as a file it could not open), then the next read goes through. Status
# faults cannot reach a file and are refused.
$ xelsim fault add --fn 0000:05:00.0 --cmd 0xC0204322 --errno EIO --once
| Fault added: 0000:05:00.0  0xC0204322  errno EIO  (once)
$ ixo-sim debug --dtrc 1/0/0 drv.trc
! ERROR: Failed to open file 
[45]
$ ixo-sim debug --dtrc 1/0/0 drv.trc && head -1 drv.trc
| xel drvtrc 0000:05:00.0
$ xelsim fault add --fn 0000:05:00.0 --cmd 0xC0204324 --status 5
! xelsim: 0xC0204324 is read from debugfs on 0000:05:00.0: only --errno and --hang apply
[1]
$ xelsim fault add --fn 0000:05:00.0 --cmd 0xC0204324 --errno EACCES --once
| Fault added: 0000:05:00.0  0xC0204324  errno EACCES  (once)
$ ixo-sim debug --ftrc 1/0 fw.trc
! ERROR: Failed to open file 
[45]
$ xelsim fault add --fn 0000:05:00.0 --cmd 0xC0204310 --errno EIO --once
| Fault added: 0000:05:00.0  0xC0204310  errno EIO  (once)
$ ixo-sim debug --regread 1/0 0 2
! ERROR: Failed to open file 
[45]
$ xelsim fault list
| No faults

# A debugfs read that hangs waits out its time, scaled.
$ xelsim fault add --fn 0000:05:00.0 --cmd 0xC0204322 --hang 2000 --once
| Fault added: 0000:05:00.0  0xC0204322  hangs 2000 s  (once)
$ IXO_SIM_TIME_SCALE=0.001 ixo-sim debug --dtrc 1/0/0 drv.trc && xelsim fault list
| No faults

# A caller whose rights a request needs past discovery: EPERM and EACCES
# on that one request show as the permission status, while discovery and
# the other requests go through.
$ xelsim fault add --fn 0000:05:00.0 --cmd 0xC0084331 --errno EPERM --once
| Fault added: 0000:05:00.0  0xC0084331  errno EPERM  (once)
$ xelsim fault add --fn 0000:06:00.2 --cmd 0xC0084331 --errno EACCES --once
| Fault added: 0000:06:00.2  0xC0084331  errno EACCES  (once)
$ ixo-sim port --disable 1/0 && ixo-sim port --disable 2/0
| port disabled
| port disabled
$ ixo-sim port --enable 1/0
! ERROR: User doesn't have sufficient permissions to execute the IXO application 
[144]
$ ixo-sim port --enable 2/0/2
! ERROR: User doesn't have sufficient permissions to execute the IXO application 
[144]
$ ixo-sim port --enable 1/0 && ixo-sim port --query 1/0 | grep -i 'state'
| port enabled
| state:                      Linkup  
$ xelsim log | grep '0xC00843.1\|0xC00844.1'
| xel 0   0xC0084331 errno EPERM  0000:05:00.0
| kwo 0   0xC0084431 errno EACCES 0000:06:00.2
| xel 0   0xC0084331 status 0     0000:05:00.0
