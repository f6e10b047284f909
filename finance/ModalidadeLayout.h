#pragma once
// How a bank page of the modality dialog is laid out for the row's payment
// kind: which sub-page shows, which panels of fields, captions, the service
// types the kind allows, and the few defaults it writes into the row (the
// favoured party, payer and drawer taken from the title). The result depends
// on the row and the title alone: a page laid out for one bank never reads
// what an earlier run left on another bank's page.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/db/DataSet.h"
#include "platform/db/Value.h"

// The title's columns the layout reads.
struct TTituloLayout {
  double codigoFavorecido = 0;  // 0: paid to its own supplier
  std::string razaoSocialFornecedor, tipoPessoaFornecedor, cgcFornecedor;
  db::Value codigoEmpresaLocal;
  std::string cgcFavorecido, razaoFavorecido;
  db::Value codigoBancoFavorecidoCce;
  std::string agenciaFavorecidoCce, contaFavorecidoCce, digitoAgenciaCce, digitoContaFavorecidoCce;
};

// The local company's name, person kind and CNPJ (the payer of Itaú's slips).
struct TEmpresaLayout {
  bool existe = false;
  std::string razaoSocial, tipoPessoa, cgc;
};

struct TEntradaLayout {
  std::string leiaute_pagfor;
  // The utility sub-page of Banrisul, Sofisa or SICOOB takes the line in blocks ("Linha Digitável").
  bool contaLinhaDigitavel = false;
  // The caption of Santander's kind list as shown.
  std::string textoFormaSantander;
  TTituloLayout titulo;
  std::function<TEmpresaLayout(const db::Value&)> EmpresaLocal;
};

// The state of the page's controls by name (only those the kind decides).
struct TLayoutModalidade {
  std::map<std::string, bool> visivel;
  std::map<std::string, bool> habilitado;
  std::map<std::string, std::string> titulo;          // captions of labels and sub-pages
  std::map<std::string, std::map<int, bool>> itens;   // radio group -> item -> enabled
  std::map<std::string, int> itemSelecionado;         // radio group -> chosen item
  std::string paginaAtiva;                            // the sub-page (or sheet) made active
  bool montaGradeBoleto = false;       // the bar-code field grid is rebuilt
  bool entradaCodigoBarras = false;    // the bar-code sub-page takes the bar code ("B")
  bool saidaFilialCitibank = false;    // the branch name is shown again
  bool reabreListasBanco = false;      // Banrisul, Safra, Sofisa, Sicoob: their own lists and layout
  std::map<std::string, bool> editavel;       // edits made editable (true) or read-only
  std::map<std::string, int> tamanhoMaximo;   // edits' maximum length
  std::string saidaBancoFavorecido;   // the account bank edit whose exit runs (empty: none)
  bool saidaBancoBoleto = false;      // the bill sub-page's bank exit runs
  std::string modoEntradaConta;       // the utility sub-page's entry mode ("B" or "L"; empty: untouched)
  bool cliqueTipoChaveBanrisul = false;  // Banrisul's key-kind rule runs after the layout

  bool Visivel(const std::string& c) const {
    auto i = visivel.find(c);
    return i != visivel.end() && i->second;
  }
};

// Lays the paying bank's page out for the row's kind and writes the defaults
// (the row must be in insert or edit state).
TLayoutModalidade AjustaLayoutModalidade(db::DataSet& m, const TEntradaLayout& e);
