Creator "igraph version 0.10.2 Tue Dec 15 14:15:41 2026"
Version 1
graph
[
  directed 0
  node
  [
    id 0
    name "Москва"
  ]
  node
  [
    id 1
    name "Тверь"
  ]
  node
  [
    id 2
    name "Казань"
  ]
  node
  [
    id 3
    name "Самара"
  ]
  node
  [
    id 4
    name "Нижний Новгород"
  ]
  edge
  [
    source 1
    target 0
  ]
  edge
  [
    source 2
    target 1
  ]
  edge
  [
    source 3
    target 2
  ]
  edge
  [
    source 3
    target 0
  ]
  edge
  [
    source 2
    target 0
  ]
  edge
  [
    source 4
    target 3
  ]
]
