proc main {n} {
    set s 0
    for {set i 1} {$i <= $n} {incr i} {
        incr s $i
    }
    return $s
}
puts [main [lindex $argv 0]]
