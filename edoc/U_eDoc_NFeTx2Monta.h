#pragma once
// Builds the document text of one NF-e: the header, references, billing,
// export, items, payments and e-mail lines, in the order the fiscal engine
// reads them. Both document managers call it once per note they send.
#include <functional>
#include <string>

struct TNFe;

// What the calling manager screen knows and the text depends on.
struct OpcoesTx2NFe {
  // The document-manager service screen's build: no presumed-credit part, the
  // items in environment "P", the import declaration without the rules of the
  // technical note 2023.004, fuel origins only for outgoing notes, no payer and
  // receiver CNPJ in the payment, and the interstate totals written whenever
  // there are any.
  bool servico = false;
  // The environment label of the screen ("Produção", "Homologação"); its
  // first letter is the environment of the technical-note dates ("P" when
  // empty). The service screen passes the environment its status request
  // reports when its label is empty.
  std::string ambiente;
  // The printer the screen passes to the converter (empty: none).
  std::string impressora;
  // Writes one red line in the screen's processing log.
  std::function<void(const std::string&)> logVermelho;
  // Writes one line of the build's steps in the processing log (black).
  std::function<void(const std::string&)> log;
};

// The note's fiscal model code ("55" when it has none).
std::string ModeloDocumentoNota(int id_nota);

// Fills nfe.NFe with a new text and nfe.chave_acesso, and stores the text
// (GravaTx2NFe; a storage failure raises after the text is built). Raises with
// the user's message on a refusal; the note is then not sent. A payment code
// 16 to 19 before its technical note applies writes the red line, sets the
// note back to typing and ends with the silent abort (ui::EAbort).
void MontaTx2NFe(TNFe& nfe);
void MontaTx2NFe(TNFe& nfe, const OpcoesTx2NFe& opcoes);

// An entry note whose category neither moves stock nor has a reversal
// movement type cannot be sent when it comes from a stock entry ("ES"). The
// check's start and its pass are lines of the processing log (opcoes->log).
void ValidaCategoriaNotaEntrada(int tipoDocumento, int id_nota, const OpcoesTx2NFe* opcoes = nullptr);

// The recipient's and the carrier's invoice e-mail addresses of a note, each
// joined by ",", and the note's number.
void EmailsDaNota(int id_nota, std::string& destinatarios, std::string& numeroNota, std::string& transportadora);
