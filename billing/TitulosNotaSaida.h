#pragma once
// What the outgoing-invoice editor needs of receivables to add or change a
// title of its invoice by hand: finance's title list TF_Titulo_Receber_Novo
// with its detail dialog, created owned by the editor. A title saved there
// is linked to the issued-invoice list's current invoice and order.
//
// Until the factory is filled (the plug-in does it) the editor's title
// buttons say the function is not available; tests put a recording fake in.
#include <functional>
#include <memory>
#include <string>

#include "platform/db/Value.h"
#include "platform/ui/Component.h"

// The fields a new title of the invoice starts with (the form's own defaults
// for the rest); valor and numero_titulo only for "FRIG"/"SOAP" (empty otherwise).
struct TTituloNotaSaida {
  db::Value codigo_cliente;
  std::string origem = "F";
  db::Value sequencial_especie_titulo;
  db::Value codigo_especie;
  db::Value codigo_empresa;
  db::Value codigo_representante;
  db::Value codigo_empenho;
  db::Value id_especie_cobranca;
  db::Value data_emissao;
  db::Value valor;
  db::Value numero_titulo;
};

class ITitulosNotaSaida {
public:
  virtual ~ITitulosNotaSaida() = default;
  // Inserts a title with these fields and shows the detail dialog modally
  // ("&Novo" hidden, "Origem" disabled); it saves and links the title.
  virtual void Adiciona(const TTituloNotaSaida& titulo) = 0;
  // Opens the title (any situation) of the company and shows it in edit.
  virtual void Modifica(double empresa, double sequencial_titulo_receber) = 0;
};

std::function<std::unique_ptr<ITitulosNotaSaida>(ui::Component* dono)>& CriaTitulosNotaSaida();
