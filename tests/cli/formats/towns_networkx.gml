graph [
  node [
    id 0
    label "&#1052;&#1086;&#1089;&#1082;&#1074;&#1072;"
  ]
  node [
    id 1
    label "&#1058;&#1074;&#1077;&#1088;&#1100;"
  ]
  node [
    id 2
    label "&#1050;&#1072;&#1079;&#1072;&#1085;&#1100;"
  ]
  node [
    id 3
    label "&#1057;&#1072;&#1084;&#1072;&#1088;&#1072;"
  ]
  node [
    id 4
    label "&#1053;&#1080;&#1078;&#1085;&#1080;&#1081; &#1053;&#1086;&#1074;&#1075;&#1086;&#1088;&#1086;&#1076;"
  ]
  edge [
    source 0
    target 1
    weight 1
  ]
  edge [
    source 0
    target 3
    weight 3
  ]
  edge [
    source 0
    target 2
    weight 2
  ]
  edge [
    source 1
    target 2
    weight 3
  ]
  edge [
    source 2
    target 3
    weight 5
  ]
  edge [
    source 3
    target 4
    weight 7
  ]
]
