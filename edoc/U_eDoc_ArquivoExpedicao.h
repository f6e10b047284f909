#pragma once
// The clients' expedition files: after the invoices of load lists are sent
// (or their e-mail is sent again) a client whose preferences ask for it gets,
// per invoice, a file of the invoice's expedition as the barcode readers
// recorded it (TALVO_VEN.V_DADOS_LAYOUT_ARQUIVO_EXP_REC) in its own layout of
// the registry (TALVO_VEN.LAYOUT_ARQUIVO_EXP_REC and its fields), queued by
// e-mail to each of its billing addresses with the file attached
// (TALVO.NOTIFICACAO with TALVO.NOTIFICACAO_ANEXO, process 7).
//
// Kinds (FORMATO of the layout): T "," separated, P ";" separated, I "|"
// separated, F fixed width (all .txt, Windows-1252), E CSV (";" between
// fields, a header of the captions, RFC 4180 quoting), J JSON (.json, one
// array of objects keyed by the captions). Lines end in CR LF.
#include <string>
#include <vector>

#include "edoc/U_eDoc_EmailTransportadora.h"
#include "platform/db/DataSet.h"

// One field of a layout, in file order.
struct CampoLayoutExpedicao {
  std::string campo;      // a column of the data view
  std::string descricao;  // its caption: the file's column name and the field's kind
  std::string formato;    // mask, date format, width template or fixed text
};

// Value formatting as the database does it: the number with the mask (the
// format with "," as "." and without "FM", a decimal comma given back when the
// format had one), the date-time text (dd/mm/yyyy hh24:mi:ss) with a date mask,
// and the text padded with blanks or cut to the length of the format.
std::string FormataNumeroBanco(const std::string& formato, const db::Value& numero);
std::string FormataDataBanco(const std::string& valor, const std::string& formato);
std::string CompletaTextoLayout(const std::string& formato, const std::string& valor);

// The layout's kind letter; empty for an unknown layout.
std::string FormatoLayoutArquivo(double idLayout);
// The layout's fields by ORDEM.
std::vector<CampoLayoutExpedicao> CamposLayoutExpedicao(double idLayout);
// The data query of one invoice (:ID_NOTA_FISCAL): one column per field, only
// columns of the data view, quoted; any other name raises naming the field
// ("n - caption") in `campoAtual`.
std::string SqlDadosLayoutExpedicao(const std::vector<CampoLayoutExpedicao>& campos, std::string& campoAtual);

// The file's text (before the code-page conversion) for the data rows of one
// invoice; "" for a kind that writes no file. `campoAtual` holds "n - caption"
// of the field being written when it raises.
std::string ConteudoArquivoExpedicao(db::DataSet& dados, const std::string& formato,
                                     const std::vector<CampoLayoutExpedicao>& campos, std::string& campoAtual);
// ".txt", ".csv", ".json" or "" for the kind.
std::string ExtensaoArquivoExpedicao(const std::string& formato);

// A run of the expedition files over a selection of invoices.
class ArquivoExpedicao {
public:
  ArquivoExpedicao(LogManager log, std::string pasta) : log_(std::move(log)), pasta_(std::move(pasta)) {}

  // Rows with ID_ENTIDADE_DEST, ID_NOTA_FISCAL, NOME_DEST, CODIGO_EMPRESA,
  // NUMERO_DOCUMENTO and, when there, SEQUENCIAL_PEDIDO (the e-mail's "<NUMERO_PEDIDO>").
  void EnviaArquivoExpedicao(db::DataSet& selecao);
  // One invoice's file, queued to every billing address of the recipient.
  void GeraArquivoExpedicao(const std::vector<CampoLayoutExpedicao>& campos, const std::string& numeroNota,
                            int empresa, const std::string& nomeDest, double idLayout, double idNota,
                            double idEntidade, const std::string& pedido);
  // Queues one e-mail with the file; false (and a red line) when it could not.
  bool NotificaArquivoExpedicao(const std::string& caminho, const std::string& email, int empresa,
                                const std::string& numeroNota, const std::string& idNota, const std::string& pedido);

  // A file was written (the last invoice's), and the last notification found its template.
  bool FcontrolaExibicaoMSGExpedicao = false;
  bool vExisteAutoTexto = false;

private:
  LogManager log_;
  std::string pasta_;
};
