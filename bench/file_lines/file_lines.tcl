proc main {n} {
    set out [open lines.txt w]
    for {set i 1} {$i <= $n} {incr i} {
        puts $out "$i,[expr {$i * 7 % 1000}],item$i"
    }
    close $out
    set total 0
    set src [open lines.txt r]
    while {[gets $src line] >= 0} {
        set f [split $line ,]
        set total [expr {([lindex $f 0] * 3 + [lindex $f 1] + [string length [lindex $f 2]] + $total) % 1000000007}]
    }
    close $src
    return $total
}
puts [main [lindex $argv 0]]
