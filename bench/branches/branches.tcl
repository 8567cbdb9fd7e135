proc main {n} {
    set a 0; set b 0; set c 0; set d 0; set e 0
    for {set i 1} {$i <= $n} {incr i} {
        set m [expr {$i % 15}]
        if {$m == 0} {
            incr a 3
        } elseif {$i % 5 == 0} {
            incr b 2
        } elseif {$i % 3 == 0} {
            incr c 1
        } else {
            incr d $m
        }
        switch [expr {$i % 4}] {
            0 { incr e 1 }
            1 { incr e 3 }
            default { incr e 5 }
        }
    }
    return [expr {$a + $b * 7 + $c * 13 + $d * 17 + $e * 19}]
}
puts [main [lindex $argv 0]]
