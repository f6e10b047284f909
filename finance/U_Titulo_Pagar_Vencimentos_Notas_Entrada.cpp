/*
 * Shows in a read-only grid the titles to pay that belong to one entry note, with their open and
 * settled amounts. The constructor prepares the query, the number formats and the columns, but
 * reads no data. FormShow runs the query with the key in pb_Sequencial_Nota_Entrada, so that key
 * has to be set before the form is shown.
 */
#include "finance/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"

#include "foundation/U_Datamodule_Library.h"

namespace {

// Both halves of the UNION use this list, which keeps their columns equal in number, order and
// type; a column added here reaches both. An ORIGEM letter outside the CASE gives null. The left
// join keeps titles without a matching species, whose ESPECIE then reads just " - ".
#define TP_VENCIMENTO_COLUNAS                                                                                     \
  " CASE T.ORIGEM WHEN 'M' THEN 'Notas de Entradas' WHEN 'T' THEN 'Contatos' WHEN 'A' THEN 'Adiantamentos'"       \
  "   WHEN 'D' THEN 'Outras Despesas' WHEN 'P' THEN 'Previsões' WHEN 'C' THEN 'Acadêmico'"                         \
  "   WHEN 'O' THEN 'Conversão' WHEN 'L' THEN 'Folha de Pagamento' END ORIGEM,"                                   \
  " T.SEQUENCIAL_TITULO_PAGAR CHAVE, E.CODIGO_ESPECIE || ' - ' || E.DESCRICAO ESPECIE, T.NUMERO_TITULO,"          \
  " T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.VALOR,"                                                                  \
  " TALVO_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR) ABERTO,"                                   \
  " TALVO_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_PAGAR) LIQUIDADO"                              \
  " FROM TALVO_FIN.TITULO_PAGAR T"                                                                               \
  " LEFT JOIN TALVO_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"

// The first half takes titles that carry the note's key themselves, but only if VENCIMENTOS_NOTA
// does not mention them; the second takes those linked through that table. The link wins: a title
// carrying note 5 but linked to note 8 is listed for 8 and not for 5.
const char* kVencimentos =
    "SELECT /* PRG #7927 */ X.* FROM ("
    " SELECT" TP_VENCIMENTO_COLUNAS
    " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada"
    "   AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.VENCIMENTOS_NOTA V"
    "                    WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)"
    " UNION"
    " SELECT" TP_VENCIMENTO_COLUNAS
    " WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT V.SEQUENCIAL_TITULO_PAGAR FROM TALVO_MAT.VENCIMENTOS_NOTA V"
    "                                      WHERE V.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada)"
    ") X ORDER BY X.DATA_EMISSAO, X.DATA_VENCIMENTO, X.CHAVE";

}  // namespace

TF_Titulo_Pagar_Vencimentos_Notas_Entrada::TF_Titulo_Pagar_Vencimentos_Notas_Entrada(ui::Component* owner)
    : TF_Single_Form(owner, "F_Titulo_Pagar_Vencimentos_Notas_Entrada") {
  SetCaption("Vencimentos da Nota de Entrada");
  SetClientSize(860, 320);
  SetPosition(ui::Position::ScreenCenter);
  Q_Vencimentos.SetDatabase(&DataModule_Library->Database1);
  Q_Vencimentos.SQL().SetText(kVencimentos);
  // The formats are set after each opening, when the result's fields exist; 1234.5 then shows with
  // a thousands separator and two decimals.
  Q_Vencimentos.AfterOpen = [](db::DataSet& ds) {
    for (const char* c : {"VALOR", "ABERTO", "LIQUIDADO"})
      if (db::Field* f = ds.FindField(c)) f->DisplayFormat = ",0.00";
  };
  DS_Vencimentos.SetDataSet(&Q_Vencimentos);
  DBGrid1 = new ui::DBGrid(this, "DBGrid1", this);
  DBGrid1->SetAlign(ui::Align::Client);
  DBGrid1->SetReadOnly(true);
  // The first item of each entry must match a column name or alias in the SELECT, since it binds
  // the grid column to its field.
  for (auto [campo, titulo, largura] :
       {std::tuple{"ORIGEM", "Origem", 120}, std::tuple{"CHAVE", "Chave", 60}, std::tuple{"ESPECIE", "Espécie", 150},
        std::tuple{"NUMERO_TITULO", "Número Título", 110}, std::tuple{"DATA_EMISSAO", "Emissão", 80},
        std::tuple{"DATA_VENCIMENTO", "Vencimento", 80}, std::tuple{"VALOR", "Valor", 80},
        std::tuple{"ABERTO", "Aberto", 80}, std::tuple{"LIQUIDADO", "Liquidado", 80}}) {
    auto* c = new ui::GridColumn(this, std::string("Col") + campo, DBGrid1, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
  }
  DBGrid1->SetDataSource(&DS_Vencimentos);
  OnShow = ui::Handler(this, &TF_Titulo_Pagar_Vencimentos_Notas_Entrada::FormShow);
}

void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::FormShow(ui::Component* sender) {
  TF_Single_Form::FormShow(sender);
  // Closing first lets a repeated show run the query again with the current key.
  Q_Vencimentos.Close();
  Q_Vencimentos.ParamByName("sequencial_nota_entrada").SetAsFloat(pb_Sequencial_Nota_Entrada);
  Q_Vencimentos.Open();
}
