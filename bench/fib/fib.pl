use strict;
use warnings;

sub fib {
    my ($k) = @_;
    return $k if $k < 2;
    return fib($k - 1) + fib($k - 2);
}

print fib($ARGV[0]), "\n";
