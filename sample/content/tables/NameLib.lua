-- The parts from which a new player's name is made: a first name, and male or female second names in two forms.
return {
    { MarkID = 1, firstName = "Ash", male1 = "Fenwick", male2 = "of the Ford", female1 = "Marram",
      female2 = "of the Tor" },
    { MarkID = 2, firstName = "Briar", male1 = "Cotter", male2 = "of the Mere", female1 = "Sedge",
      female2 = "of the Fell" },
    { MarkID = 3, firstName = "Corrie", male1 = "Tarn", male2 = "of the Moss", female1 = "Linnet",
      female2 = "of the Holt" },
}
