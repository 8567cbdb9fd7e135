proc main {n} {
    set a [lrepeat [expr {$n + 1}] 0]
    set count 0
    set total 0
    for {set i 2} {$i <= $n} {incr i} {
        if {[lindex $a $i] == 0} {
            incr count
            incr total $i
            for {set j [expr {$i * $i}]} {$j <= $n} {incr j $i} {
                lset a $j 1
            }
        }
    }
    return [expr {$total + $count}]
}
puts [main [lindex $argv 0]]
