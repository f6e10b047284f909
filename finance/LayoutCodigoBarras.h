#pragma once
// A slip's bar code (or its typed line) cut into the modality row by the
// pieces its bar-code type configures, the field grid that shows those
// columns with their values, and the grid's edits written back.
#include <string>
#include <vector>

#include "platform/db/DataSet.h"
#include "platform/db/Query.h"

// Layouts of a type: the bar code or the line as typed.
constexpr int kLayoutCodigoBarra = 0;
constexpr int kLayoutLinhaDigitavel = 1;

struct PecaCodBarra {
  std::string campo, descricao;
  int posicao = 0, tamanho = 0;  // first character counted from 1
};
// The pieces of the type in the layout, in their order.
std::vector<PecaCodBarra> PecasCodBarra(const db::Value& idTipoCodBar, int layout);

// Cuts 'texto' into the row's configured columns by the pieces of the row's
// ID_TIPO_CODBAR in 'layout'. A type without pieces changes nothing. A text
// shorter than the last position a piece needs, a configured column the row
// lacks, or a piece of a number column that is not a number is refused with
// its message and a silent abort, before any column is changed: the whole cut
// is worked out first and written only when every piece converts.
void SetarCodBarraBoleto(db::DataSet& m, int layout, const std::string& texto);

// Rebuilds the field grid over the row (DESCRICAO_CAMPO, VALOR_CAMPO,
// NOME_CAMPO: one SELECT of bound values per configured column; a number as
// "0.##", an empty text as one blank). Left closed when the row has no type or
// the type no pieces in the layout.
void MontaGradeBoleto(db::Query& grade, const db::DataSet& m, int layout);

// The grid's values back into the row (every row of the grid, or only its
// current one), when the row is being edited and the grid has rows.
void SetaValorCampoBoleto(db::DataSet& m, db::Query& grade, bool todosCampos);
