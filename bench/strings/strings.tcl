proc main {n} {
    set total 0
    set s ""
    for {set i 1} {$i <= $n} {incr i} {
        set s "${s}ab$i;"
        if {[string length $s] > 300} {
            set p [expr {[string first "7;" $s] + 1}]
            set t [string map {ab x} $s]
            set total [expr {($total * 31 + $p * 7 + [string length $t]) % 1000000007}]
            set s [string range $s 150 1149]
        }
    }
    return [expr {($total * 31 + [string length $s]) % 1000000007}]
}
puts [main [lindex $argv 0]]
