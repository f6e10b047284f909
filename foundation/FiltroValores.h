#pragma once
// Turns what a user types into a filter into SQL literals that cannot change
// the statement: texts go between single quotes with inner quotes doubled,
// dates become TO_DATE literals, numbers must be numbers. The filter
// dialogs build their conditions only from these.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/Field.h"

// A value that is no valid date or number for its field. The message is the
// one the dialog shows.
class ValorFiltroInvalido : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// How a field's values are written: text, date or number.
enum class ClasseCampoFiltro { Texto, Data, Numero };
ClasseCampoFiltro ClasseDoCampo(db::FieldType tipo);

// 'text' with every single quote doubled.
std::string LiteralTexto(const std::string& texto);
// "TO_DATE('dd/mm/yyyy', 'DD-MM-YYYY')" for a day/month/year text; false
// when the text is no valid date.
bool LiteralData(const std::string& texto, std::string& literal);
// The number as SQL writes it (decimal point), for a text holding one
// number with a decimal comma or point; false otherwise.
bool LiteralNumero(const std::string& texto, std::string& literal);

// The literal of a value for a field of that class. dataInvalida and
// numeroInvalido are the messages of the ValorFiltroInvalido raised.
std::string LiteralFiltro(ClasseCampoFiltro classe, const std::string& valor, const std::string& dataInvalida,
                          const std::string& numeroInvalido);

// The items of a typed list "1,2,3" or "'A','B'": split at commas outside
// single quotes, trimmed, surrounding quotes taken off ('' inside is one quote).
std::vector<std::string> ItensDaLista(const std::string& lista);

// Checks that a condition typed by the user stays a condition of the WHERE
// it is put in: parentheses balanced and never closed below the start, no
// ';' and no comment outside literals, names quoted only with double quotes.
// Returns the reason when it does not, "" when it does.
std::string ProblemaNaCondicao(const std::string& condicao);
